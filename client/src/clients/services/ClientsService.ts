import type { ApiClient } from '../../services/core/api/ApiClient';
import { ResourceService } from '../../services/core/api/ResourceService';
import type { PagedList, QueryParams, RequestOptions } from '../../services/core/api/types/apiTypes';
import { asList } from '../../services/core/api/utils/asList';
import type { Order } from '../../rentals/orders/types/Order';
import type { BonusTransaction, Client, ClientStats, FleetDriver, IndividualPassport, LegalDetails } from '../types/Client';
import { passportRecord } from '../utils/clientBody';
import type { ImportKind } from '../utils/importRows';

type PassportKind = 'individual' | 'legal';

/** Clients (`v1/crm/clients`) with their statistics, documents, bonuses and import. */
export class ClientsService extends ResourceService<Client> {
  constructor(api: ApiClient) {
    super(api, 'v1/crm/clients');
  }

  /** A page of clients; with `yandex` each gets its fleet driver attached. */
  async listClients(params: QueryParams, options: { yandex?: boolean } = {}): Promise<PagedList<Client>> {
    const page = await this.list(params);
    if (!options.yandex || !page.results?.length) return page;
    const drivers = await this.api.get('/v1/fleet/drivers/', {
      params: { pageSize: Number(params.pageSize ?? 10), client__in: page.results.map((client) => client.id).join(','), skip_error_handling: true },
    }).then((answer) => asList<FleetDriver>(answer.data) ?? [], () => [] as FleetDriver[]);
    return { ...page, results: page.results.map((client) => ({ ...client, driver: drivers.find((driver) => driver.client === client.id) ?? client.driver })) };
  }

  async general(params: QueryParams): Promise<ClientStats> {
    return (await this.api.get<ClientStats>(this.getUrl('general'), { params })).data ?? {};
  }

  async getPassport(id: number, kind: 'individual'): Promise<Partial<IndividualPassport>>;
  async getPassport(id: number, kind: 'legal'): Promise<Partial<LegalDetails>>;
  async getPassport(id: number, kind: PassportKind): Promise<Partial<IndividualPassport | LegalDetails>> {
    const answer = await this.api.get(this.getUrl(`${id}/passport/${kind}`), { params: { skip_error_handling: true } }).then(
      (response) => response.data,
      () => null,
    );
    return passportRecord(answer);
  }

  /** The client's wallet at the payments integration, or null without one. */
  async walletOf(id: number): Promise<{ id: string | number } | null> {
    const { data } = await this.api.get(`/v1/kaspi/wallets/${id}/`, { params: { skip_error_handling: true, skip_loader: true } });
    return data && typeof data === 'object' && 'id' in data ? (data as { id: string | number }) : null;
  }

  async uploadAvatar(id: number, file: File): Promise<Client> {
    const form = new FormData();
    form.append('avatar', file);
    return (await this.api.patch<Client>(this.getUrl(id), form, { params: { skip_error_handling: true } })).data;
  }

  /** Imports all rows in one request: the service takes all of them or none. */
  async importFile(kind: ImportKind, rows: Record<string, string>[], onUpload?: (fraction: number) => void): Promise<unknown> {
    const options = {
      params: { skip_error_handling: true },
      onUploadProgress: (event: { loaded: number; total?: number }) => onUpload?.(event.total ? event.loaded / event.total : 0),
    } as RequestOptions;
    return (await this.api.post(this.getUrl(`import/${kind}`), { data: rows }, options)).data;
  }

  /** The client's orders, newest first. */
  async ordersOf(id: number, params: QueryParams): Promise<PagedList<Order>> {
    return (await this.api.get<PagedList<Order>>('/v1/crm/requests/', { params: { ordering: '-id', ...params, client: id, skip_error_handling: true } })).data;
  }

  async listBonuses(id: number, params: QueryParams): Promise<PagedList<BonusTransaction>> {
    return (await this.api.get<PagedList<BonusTransaction>>(this.getUrl(`${id}/bonuses`), { params })).data;
  }

  async createBonusTransaction(id: number, amount: number): Promise<BonusTransaction> {
    return (await this.api.post<BonusTransaction>(this.getUrl(`${id}/bonuses`), { amount, type: amount > 0 ? 1 : 0 })).data;
  }

  async deleteBonusTransaction(id: number, transactionId: number): Promise<void> {
    await this.api.delete(this.getUrl(`${id}/bonuses/${transactionId}`));
  }

  async walletPass(cardId: number): Promise<Blob> {
    return (await this.api.get<Blob>(`/wallet/bonuses/${cardId}/apple/`, { responseType: 'blob', params: { skip_error_handling: true } })).data;
  }

  async googleWalletUrl(cardId: number): Promise<string | undefined> {
    return (await this.api.get<{ save_url?: string }>(`/wallet/bonuses/${cardId}/google/`, { params: { skip_error_handling: true } })).data?.save_url;
  }

  /** Sends the photo of an identity card for text recognition. */
  async recogniseIdCard(image: Blob): Promise<string> {
    const form = new FormData();
    form.append('images', image, 'id-card.jpg');
    const { data } = await this.api.post<{ result?: { textAnnotation?: { fullText?: string } } }>('/v1/crm/converter/id-card/', form, {
      params: { skip_error_handling: true },
    });
    return data?.result?.textAnnotation?.fullText ?? '';
  }

  /** Uploads files to the client's attachments in one request. */
  async attachFiles(id: number, files: File[]): Promise<void> {
    const form = new FormData();
    for (const file of files) form.append('files', file, file.name);
    form.append('content_type', 'client');
    form.append('object_id', String(id));
    await this.api.post('/v1/attachments/files/bulk_create/', form, { params: { skip_error_handling: true } });
  }
}
