import type { ApiClient } from '../../../services/core/api/ApiClient';
import { browserImageCodec } from '../utils/browserImageCodec';
import { CommentsService } from './CommentsService';
import { type RawPut, xhrPut } from './directUpload';
import { FilesService } from './FilesService';
import { type ImageServiceDeps, ImagesService } from './ImagesService';
import { LinksService } from './LinksService';
import { loadingToast } from './loadingToast';

export function createAttachmentServices(api: ApiClient, deps: Partial<ImageServiceDeps> & { put?: RawPut } = {}) {
  const put = deps.put ?? xhrPut;
  return {
    images: new ImagesService(api, { codec: deps.codec ?? browserImageCodec, put, notice: deps.notice ?? loadingToast }),
    files: new FilesService(api, put),
    comments: new CommentsService(api),
    links: new LinksService(api),
  };
}

export type AttachmentServices = ReturnType<typeof createAttachmentServices>;
